#include "desktop/record_columns.h"

namespace desktop {

const std::string& qevRecordColumnText(const RecordRow& row, int column) {
  static const std::string empty;
  switch (column) {
    case 1: return row.name;
    case 2: return row.kind;
    case 3: return row.size;
    case 4: return row.recordedAt;
    case 5: return row.state;
    case 6: return row.path;
    case 7: return row.recordId;
    case 8: return row.reason;
    default: return empty;
  }
}

}  // namespace desktop
