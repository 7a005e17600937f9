/*
 * Builds a program folder under home that holds the binary and a link to the data set's lists, and
 * copies the set's settings into home's config/Vorn.
 */
#include "DataSetProgram.h"

#include <filesystem>
#include <system_error>

namespace vorn::e2e {

std::string ProgramWithDataSet(const std::string& home, const std::string& binary, const std::string& dataSet) {
  namespace fs = std::filesystem;
  const std::string program = home + "/program";
  fs::create_directories(program);
  std::error_code notLinked;
  // A hard link is tried first. When linking fails, for example across file systems, a plain copy
  // is made, and a failed copy throws.
  fs::create_hard_link(binary, program + "/vorn", notLinked);
  if (notLinked) fs::copy_file(binary, program + "/vorn");
  fs::create_directory_symlink(dataSet + "/data", program + "/data");
  fs::copy(dataSet + "/config", home + "/config/Vorn", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  return program + "/vorn";
}

}  // namespace vorn::e2e
