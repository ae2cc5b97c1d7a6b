#pragma once

// Fails the running test when an alert or a toast comes on screen with neither title nor
// message (blanks count as none): every alert the app shows has words, and a new one without
// cannot slip in. The main of every screen test installs it.
class WordlessAlertCheck
{
public:
    static void install();
};
