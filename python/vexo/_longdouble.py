"""NumPy's longdouble where it is the x87 80-bit format: checked once, at run
time, from what NumPy says of it and from the bytes it stores, never from
the machine's name."""

import platform
import sys

from vexo import _vexo

_found = None


def _describe(info, size):
    if info.nmant == 112:
        return "128-bit IEEE quad"
    if info.nmant == 52:
        return "64-bit IEEE double, as float64"
    if info.nmant in (105, 106):
        return "128-bit double-double"
    return f"{size * 8}-bit, with a {info.nmant}-bit significand"


def _find():
    try:
        import numpy
    except ModuleNotFoundError:
        return None, "NumPy is not installed"
    info = numpy.finfo(numpy.longdouble)
    size = numpy.dtype(numpy.longdouble).itemsize
    layout = {16: "le16", 12: "le12"}.get(size)
    if info.nmant == 63 and info.nexp == 15 and layout is not None:
        # The ten bytes of a value are where the layout puts them, as
        # numtext writes them; the padding is anything.
        samples = ["1", "-2.5", "65536.125"]  # exact in the format: any parse agrees
        stored = numpy.array([numpy.longdouble(text) for text in samples]).tobytes()
        expected = _vexo._to_bytes(samples, layout, ".")
        if all(stored[i:i + 10] == expected[i:i + 10] for i in range(0, len(expected), size)):
            return layout, None
    return None, (f"numpy.longdouble is not the x87 80-bit format on this machine "
                  f"({platform.machine()}: {_describe(info, size)})")


def found():
    """(layout, None) where numpy.longdouble is the format: 'le16' or
    'le12'; (None, why not) elsewhere."""
    global _found
    if _found is None:
        _found = _find()
    return _found


def layout():
    """The layout of numpy.longdouble's items; TypeError naming why not
    where it is not the format, ModuleNotFoundError without NumPy."""
    layout, reason = found()
    if layout is None:
        if "numpy" not in sys.modules and reason == "NumPy is not installed":
            raise ModuleNotFoundError("this needs NumPy, which is not installed", name="numpy")
        raise TypeError(reason)
    return layout


def is_longdouble_array(values):
    """True for a NumPy array of numpy.longdouble; NumPy is never imported
    here, as an array needs it loaded already."""
    numpy = sys.modules.get("numpy")
    return numpy is not None and isinstance(values, numpy.ndarray) and values.dtype.type is numpy.longdouble
