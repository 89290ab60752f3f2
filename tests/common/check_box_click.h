#ifndef CHECK_BOX_CLICK_H
#define CHECK_BOX_CLICK_H

class QCheckBox;

namespace corvane_test {

// A real click on the box's indicator: a check box takes clicks on its
// indicator and text only, not at any point of its rectangle.
void click(QCheckBox *box);

} // namespace corvane_test

#endif // CHECK_BOX_CLICK_H
