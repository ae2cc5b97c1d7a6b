#pragma once

#include <QTemporaryDir>

// A home of the bench's own on the offscreen platform, made before the application: the
// picture cache and Documents start from what the bench puts there.
class BenchHome
{
public:
    BenchHome();

private:
    QTemporaryDir m_home;
};
