#pragma once

#include "vocab/CatalogueData.h"

namespace valgard {

// The catalogue files of data/ as the build derived and checked them: texts,
// name codes and the names in code order, all constant data. Nothing about
// them is computed or checked again at run time.
extern const CatalogueTables BuiltInCatalogueTables;

} // namespace valgard
