// Exported entry points for the installer.
