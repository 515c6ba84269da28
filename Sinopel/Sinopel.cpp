// The HTML editor control.
