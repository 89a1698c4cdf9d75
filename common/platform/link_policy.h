#pragma once

namespace sorrel::platform {

// What a path resolution does with symbolic links (reparse points on Windows). Every function
// that reaches an entry by path takes one, so each caller says which rule it relies on.
enum class LinkPolicy {
  // Links anywhere are followed, as the kernel resolves a path: the entry is what the path
  // leads to.
  FollowAll,
  // Links among the leading directories are followed; a link as the last component is the
  // entry itself (a file), never what it points to.
  FollowOnTheWay,
  // No link is followed anywhere: a link among the leading directories (or a "." or ".."
  // component) fails the resolution, a link as the last component is the entry itself. For
  // trees that other users may change while we work in them.
  FollowNone,
};

}  // namespace sorrel::platform
