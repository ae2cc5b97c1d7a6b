#pragma once

#include "platform/base/Trackable.h"

class DovoDataSource;

// What a calendar data source tells the calendar once its data is ready: then the tiles
// are marked.
class DovoDataSourceCallbacks : public virtual Trackable
{
public:
    virtual void loadedDataSource(DovoDataSource* dataSource) = 0;
};
