from collections.abc import Iterable
from typing import Any, TypedDict

__version__: str

class ConversionError(ValueError):
    text: str | bytes
    reason: str

class Conversions(TypedDict):
    general: list[str | None]
    plain: list[str | None]
    bits: list[str | None]
    error: list[str | None]

def general(text: str | bytes, separator: str = ".") -> str: ...
def plain(text: str | bytes, separator: str = ".") -> str: ...
def bits(text: str | bytes, separator: str = ".") -> str: ...
def exact(text: str | bytes, separator: str = ".") -> str: ...

# texts: str and bytes items, with None, NaN or pandas.NA for missing ones;
# also a NumPy array or a pandas Series of them.
def convert(texts: Iterable[Any], separator: str = ".") -> Conversions: ...
