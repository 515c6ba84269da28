// The global services library.
