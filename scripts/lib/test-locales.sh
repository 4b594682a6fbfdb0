# Sourced: the locales the tests switch to, each in UTF-8 — one with a comma
# separator (Russian, as the tool's captions) and one whose separator is more
# than one byte.
test_locales=(ru_RU ps_AF)
