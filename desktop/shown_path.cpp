/*
 * Quotes only a path's last component, so the backslashes of its folders never cause quoting.
 */
#include "desktop/shown_path.h"

#include "common/files/path_text.h"
#include "common/text/shown_name.h"

namespace desktop {

std::string qevShownPath(const std::string& path) {
  const std::string last = qevLastComponent(path);
  if (last.empty() || last.size() == path.size()) return qevShownName(path);
  return path.substr(0, path.size() - last.size()) + qevShownName(last);
}

}  // namespace desktop
