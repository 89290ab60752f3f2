#ifndef FONT_SUBSTITUTIONS_H
#define FONT_SUBSTITUTIONS_H

// The forms name Windows fonts ("Segoe UI", "Arial", "Courier New"). Where
// they are missing, metric-compatible free fonts take their place, so that
// texts keep the widths the forms were laid out for and monospace stays
// monospace. Call once, after the application object exists.
void install_font_substitutions();

#endif // FONT_SUBSTITUTIONS_H
