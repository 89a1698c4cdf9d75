#pragma once

// What every program tells the operator when the data store fails a read or a write.
inline constexpr const char* kStoreErrorText = "读取数据库时发生错误，请重试！";
