/*
 * Asks the environment for one variable per drive letter and stores each non-empty value at the
 * letter's index, A at 0 and Z at 25.
 */
#include "app/drive_variables.h"

#include <string>

namespace connbar {

DriveMappings ReadDriveVariables(const EnvironmentLookup& environment) {
  DriveMappings mappings;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    std::optional<std::string> mapping = environment(std::string("CONNBAR_DRIVE_") + letter);
    if (mapping && !mapping->empty()) mappings[static_cast<std::size_t>(letter - 'A')] = std::move(mapping);
  }
  return mappings;
}

}  // namespace connbar
