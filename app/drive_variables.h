#ifndef CONNBAR_APP_DRIVE_VARIABLES_H_
#define CONNBAR_APP_DRIVE_VARIABLES_H_

#include "base/environment.h"
#include "bbs/board_path.h"

namespace connbar {

// The sysop's drive mappings, read once a run: CONNBAR_DRIVE_A to
// CONNBAR_DRIVE_Z, each the host folder of that DOS drive; an empty one
// counts as unset.
DriveMappings ReadDriveVariables(const EnvironmentLookup& environment);

}  // namespace connbar

#endif  // CONNBAR_APP_DRIVE_VARIABLES_H_
