#pragma once
// Test programs leave SQLite's flushes to the disk out: a database file flushed or not reads the same to every
// process of the machine, and a killed process leaves what it wrote in the system's cache, so every test proves the
// same; only a power cut would tell them apart. The settings the library makes (synchronous=FULL, the rollback
// journal) stay as they are; only the file system is spared the waits.

namespace testing_support {

// Makes SQLite's default file system one whose flushes return at once. Call before the first database is opened.
void skipDiskFlushes();

} // namespace testing_support
