#pragma once

// The interface file of the store map, built in code: the route panel, the nearby panel and
// the bar of the three ways into them, wired to the screen that loads it.
class StoreMapInterfaceFile
{
public:
    static void registerNib();
};
