/*
 * Converts both long paths to byte paths and moves without replacing an existing target: 1 moved,
 * 0 when a conversion or the move fails.
 */
#include "common/files/long_path_move.h"

#include "common/files/long_path.h"
#include "common/platform/files.h"

int qevMoveNoReplace(const std::u16string& fromLongPath, const std::u16string& toLongPath) {
  std::string from;
  std::string to;
  if (!qevLongPathBytes(fromLongPath, from) || !qevLongPathBytes(toLongPath, to)) return 0;
  return sorrel::platform::moveNoReplace(from, to) ? 1 : 0;
}

