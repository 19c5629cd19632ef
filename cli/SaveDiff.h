#pragma once

#include "cli/JsonValue.h"
#include "model/SaveImage.h"
#include "model/SlotDifference.h"

#include <string>
#include <vector>

namespace valgard {

// The differences between two saves: per compared slot its marker and
// checksum on both sides and the changed fields, then (when every slot is
// compared) the bytes outside the slots and the file sizes.
struct SaveDiff {
    std::vector<SlotDifference> compared;
    std::vector<ByteRun> outside;
    bool wholeFile = false; // the bytes past the slots were compared too
    // The text lists the fields of a slot in use in neither file, instead
    // of counting its differing bytes.
    bool detailUnused = false;

    bool equal(const SaveImage& a, const SaveImage& b) const;
};

SaveDiff CompareSaves(const SaveImage& a, const SaveImage& b, const std::vector<SlotIndex>& compared, bool wholeFile,
                      bool detailUnused);

std::string SaveDiffToText(const SaveDiff& diff, const SaveImage& a, const SaveImage& b);
JsonValue SaveDiffToJson(const SaveDiff& diff, const SaveImage& a, const SaveImage& b);

} // namespace valgard
