#pragma once

#include <QTemporaryDir>

// The home of a test process, made before its application object: the offscreen platform,
// test-mode standard paths and the application's names, under a home folder of its own.
class TestHome
{
public:
    TestHome();

private:
    QTemporaryDir m_home;
};
