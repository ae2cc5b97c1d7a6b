#pragma once

// Every test starts with no booking of unknown outcome kept on disk: the tests of one binary
// share a home, and one test's lost answer must not make the next one's form ask first.
// Both mains install it.
class FreshSubmissions
{
public:
    static void install();
};
