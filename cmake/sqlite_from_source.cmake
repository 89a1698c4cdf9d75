# SQLite built from the amalgamation of one pinned release (sqlite3.c and sqlite3.h in
# SORREL_SQLITE_SOURCE_DIR, unpacked by make windows) as the target SQLite::SQLite3, with the
# options the programs need and nothing they do not.
set(SORREL_SQLITE_SOURCE_DIR "" CACHE PATH "Folder with sqlite3.c and sqlite3.h of the pinned release")
if(NOT EXISTS "${SORREL_SQLITE_SOURCE_DIR}/sqlite3.c" OR NOT EXISTS "${SORREL_SQLITE_SOURCE_DIR}/sqlite3.h")
  message(FATAL_ERROR "SORREL_SQLITE_SOURCE_DIR must name a folder with sqlite3.c and sqlite3.h "
                      "(make windows unpacks the pinned release there)")
endif()
add_library(sorrel_sqlite3 STATIC ${SORREL_SQLITE_SOURCE_DIR}/sqlite3.c)
target_include_directories(sorrel_sqlite3 SYSTEM PUBLIC ${SORREL_SQLITE_SOURCE_DIR})
target_compile_definitions(sorrel_sqlite3 PRIVATE
  SQLITE_THREADSAFE=1 SQLITE_OMIT_LOAD_EXTENSION SQLITE_WIN32_NO_ANSI)
# The amalgamation is third-party code: its own warnings are not ours to fix.
target_compile_options(sorrel_sqlite3 PRIVATE -w -O2)
add_library(SQLite::SQLite3 ALIAS sorrel_sqlite3)
