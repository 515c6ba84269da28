#pragma once
// Paths the build gives its tests and benchmarks (folders of the build, shipped files of the sources) arrive relative
// to the build's folder, so that their compile lines are the same in every clone and the compiler cache serves them.

#include <QString>

namespace testing_support {

// `relative` (to the build's folder) made absolute: the build's folder is the one above the folder the running
// program lies in (tests/, bench/). A trailing slash stays.
QString inBuild(const char* relative);

} // namespace testing_support
