#pragma once
// A tool that works while it is in either of two zones (the shower's or a dryer's sides, 1 and
// 0), each with its own flag: it stops only once it has left both.

namespace gameplay {

/// The tool left zone `side` (1 or 0; any other side is ignored): clears that zone's flag and
/// answers whether the tool is now out of both zones.
inline bool leaveZone(int side, bool& inZone1, bool& inZone0) {
    if (side == 1) {
        inZone1 = false;
        return !inZone0;
    }
    if (side == 0) {
        inZone0 = false;
        return !inZone1;
    }
    return false;
}

}  // namespace gameplay
