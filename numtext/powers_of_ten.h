#pragma once
// The powers of ten the scaling multiplies or divides by, each the extended
// value nearest to the exact power.
#include "numtext/extended.h"

namespace numtext::detail {

#include "numtext/powers_of_ten_table.inc"

}  // namespace numtext::detail
