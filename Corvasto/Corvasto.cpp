// The database access library.
