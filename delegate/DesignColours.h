#pragma once
// The text colours the program's design sets on its backgrounds that read
// below the accessibility guidelines' contrast, declared once to the layout
// check so that it takes them as they are (platform::LayoutCheck::giveColours).
void declareDesignColours();
