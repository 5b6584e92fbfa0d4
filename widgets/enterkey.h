#pragma once
// Enter and Return press a focused push button, as Space does and as Windows users expect:
// once per key press, not again while the key repeats. The key goes no further, so a button
// inside a dialog is not pressed a second time as the dialog's default button, and while the key
// is held, its repeats reach no widget at all, nor a dialog that the button opened.

class QPushButton;

void pressOnEnter(QPushButton& button);
