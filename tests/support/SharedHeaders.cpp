// Compiles nothing of its own: this target only builds the shared header for the tests.
