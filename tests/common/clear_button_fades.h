#ifndef CLEAR_BUTTON_FADES_H
#define CLEAR_BUTTON_FADES_H

class QWidget;

namespace corvane_test {

// Lets the clear buttons of the line edits below `widget` finish fading in
// or out (160 ms after the text came or went). The toolkit's fade outlives a
// line edit deleted while it runs, and is reported as a leak when the
// program ends before the fade would have. False when a fade did not end.
bool end_clear_button_fades(const QWidget *widget);

} // namespace corvane_test

#endif // CLEAR_BUTTON_FADES_H
