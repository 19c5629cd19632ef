#pragma once

#include "model/SaveImage.h"

#include <string>

namespace valgard {

// The runs of bytes in which two images of one length differ, a line each:
// file offsets, length, and the slot and slot-relative offset of the first
// byte (a byte both slots can claim, the checksum's high byte on r = 0 of
// the next slot, goes to `preferred`); checksum bytes are a line of their own,
// marked "checksum". "no byte would change" when none.
std::string DescribeByteChanges(const SaveImage& before, const SaveImage& after, SlotIndex preferred);

// True when two images of one length differ in a byte that is not a slot's
// checksum: a change of the user's, not only checksums a save recomputes.
bool DifferBeyondChecksums(const SaveImage& before, const SaveImage& after);

} // namespace valgard
