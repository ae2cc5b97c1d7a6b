#pragma once

#include <QObject>

#include <functional>
#include <memory>

class MVTSelfDriveModel;
class SelfDriveRequestParam;
class UIViewController;

// What the result list tells the result map it opens, declared in the order the list
// calls it: the map works on the list's two models and its request parameters without
// owning them, mirrors the list's states, and performs the list's actions only while the
// target is alive. When the map goes away it performs the hold action with nothing, so the
// list drops its reference.
class SearchListMapModelInterface
{
public:
    using Selector = std::function<void()>;
    using HoldSelector = std::function<void(UIViewController* mapModelController)>;

    virtual ~SearchListMapModelInterface() = default;

    virtual void setSelfDriveModel(MVTSelfDriveModel* model) = 0;
    virtual void setRequestParam(const std::shared_ptr<SelfDriveRequestParam>& param) = 0;
    virtual void setInTimeSelfDriveModel(MVTSelfDriveModel* model) = 0;
    // Also every later change of the list's states.
    virtual void setListStatue(int listStatue) = 0;
    virtual void setSearchStatue(int searchStatue) = 0;
    virtual void setTarget(QObject* target) = 0;
    // Loads the next page when pages remain.
    virtual void setLoadMoreDataSelector(Selector selector) = 0;
    // Retries a failed real-time search, otherwise applies its results.
    virtual void setLoadDataSelector(Selector selector) = 0;
    virtual void setHoldSelector(HoldSelector selector) = 0;
};
