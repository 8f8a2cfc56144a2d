#pragma once
// A file layer over SQLite's own for the scratch databases of a document's open: SQLite
// reads and writes a database a page at a time, one system call each, and on this
// program's machines a call costs more than the page it moves. Here a database file is
// read ahead in blocks, and one opened for writing has its writes gathered while they
// follow each other and written together. Everything else is SQLite's own layer.
struct sqlite3;

namespace VfsBloques {

// The layer's name for sqlite3_open_v2, registered on first use.
const char *nombre();

// Writes what `db` still holds gathered for its schema `esquema`: SQLite's result code
// (SQLITE_OK when all of it reached the file). A write that failed after SQLite was told
// it had succeeded is reported here too.
int vaciar(sqlite3 *db, const char *esquema = "main");

} // namespace VfsBloques
