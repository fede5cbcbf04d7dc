#pragma once
// What a component of a pooled object implements to hear that its object was handed out
// or taken back. API: Nimbrel::Gui::GuiPool::IPoolable { OnSpawn(); OnUnspawn(); }
namespace Nimbrel::Gui::GuiPool {

// Called by PoolableUtils::NotifySpawn / NotifyUnspawn on every component of a pooled tree
// that implements it (active or not).
class IPoolable {
public:
    virtual ~IPoolable() = default;
    virtual void OnSpawn() = 0;
    virtual void OnUnspawn() = 0;
};

}  // namespace Nimbrel::Gui::GuiPool
