// The source the precompiled headers are made beside; it defines nothing.
