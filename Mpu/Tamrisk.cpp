// The print engine library.
