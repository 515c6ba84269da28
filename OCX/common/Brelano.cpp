// The control library. Each control lives in a folder of its own beside this one.
