#pragma once
// The live buff-modified values of a ship or drone; they join with the buff types.

namespace vor {

class BufferProperties {};

} // namespace vor
