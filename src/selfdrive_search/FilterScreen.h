#pragma once

#include "selfdrive_search/FilterScreenBase.h"

#include <QPointer>

#include <functional>
#include <memory>

// The filter screen of one kind of filter set (Model: made with (needCache, delegate), with
// loading, reset, cacheFile and clearDelegateAndCancel). Done hands the edited set to the
// opener; whenever the screen goes, the set is written to its archive for the next search,
// done or not.
template <class Model> class FilterScreen : public FilterScreenBase
{
public:
    using Action = std::function<void(const std::shared_ptr<Model>& filters)>;

    using FilterScreenBase::FilterScreenBase;
    ~FilterScreen() override
    {
        if (m_model) {
            m_model->setDelegate(nullptr);
            m_model->cacheFile();
        }
    }

    std::shared_ptr<Model> model() const { return m_model; }
    QObject* target() const { return m_target; }
    void setTarget(QObject* target) { m_target = target; }
    Action action() const { return m_action; }
    void setAction(Action action) { m_action = std::move(action); }

protected:
    // What the opener gave, copied into a new set before it loads.
    virtual void prepareModel(Model& model) const { Q_UNUSED(model); }

    void renewModel() override
    {
        if (m_model)
            m_model->clearDelegateAndCancel();
        m_model = std::make_shared<Model>(true, this);
        prepareModel(*m_model);
    }
    void startModelLoading() override { m_model->loading(); }
    bool resetModel() override
    {
        if (!m_model)
            return false;
        m_model->reset();
        return true;
    }
    void handOver() override
    {
        if (m_target && m_action)
            m_action(m_model);
    }

private:
    std::shared_ptr<Model> m_model;
    QPointer<QObject> m_target;
    Action m_action;
};
