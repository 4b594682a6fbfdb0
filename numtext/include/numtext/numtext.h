#pragma once
// numtext: the 80-bit extended format's decimal texts, digit for digit as the
// x87 makes them, on any processor. Every conversion takes its decimal
// separator as an argument; nothing runs when the library loads.
//
//   numtext::Extended x = numtext::ParseFloatText("0.000015", '.');
//   numtext::FloatToGeneralText(x, '.')  -> "1.5E-5"
//   numtext::FloatToPlainText(x, '.')    -> "0.000015"
//   numtext::FloatToHexText(x)           -> "3FEEFBA8826AA8EB4635" (the bits)
//   numtext::FloatToHexFloatText(x)      -> "0xf.ba8826aa8eb4635p-20"
//   numtext::ParseFloatText("1.5x", '.') throws numtext::EConvertError,
//     what() == "'1.5x' is not a valid floating point value"
//   numtext::TryParseFloatText("1.5x", '.').error
//                                        -> numtext::ParseError::kUnexpectedCharacter
#include "numtext/byte_layout.h"
#include "numtext/exact_text.h"
#include "numtext/exceptions.h"
#include "numtext/extended.h"
#include "numtext/format_settings.h"
#include "numtext/general_text.h"
#include "numtext/hex_float.h"
#include "numtext/parse.h"
#include "numtext/plain_text.h"
#include "numtext/scale.h"
#include "numtext/text_value.h"
