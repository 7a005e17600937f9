// vorn takes its lists from the data folder beside its binary: a program
// folder of a test's own runs it with a data set's lists and settings.
#pragma once
#include <string>

namespace vorn::e2e {

// Makes home/program with vorn (binary) and the data set's lists beside it,
// and copies the set's settings into home/config/Vorn; the program's path.
// A data set is a folder holding data/ and config/.
std::string ProgramWithDataSet(const std::string& home, const std::string& binary, const std::string& dataSet);

}  // namespace vorn::e2e
