#pragma once

#include "vocab/CatalogueData.h"

namespace valgard {

// The catalogue texts in use: the built-in ones until a pack replaces them.
// Every lookup reads through this; the tables of a replaced set are kept
// for the rest of the run, so views handed out earlier stay valid.
const CatalogueTables& ActiveCatalogues();

} // namespace valgard
