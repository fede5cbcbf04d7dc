#pragma once
// The info registry: every enabled info, listed under its type, and the announcements
// systems listen to. Created by the first info or system that asks for it; lives until
// the engine shuts down.
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "core/info_systems/info_core.h"
#include "core/info_systems/info_list.h"
#include "core/singleton.h"
#include "engine/exceptions.h"
#include "engine/log.h"
#include "engine/rx/reactive_command.h"
#include "engine/type_name.h"

namespace Corvane::Common::InfoSystems::SystemImplementation {

// The enabled infos by type; one per process (Singleton), announcing every change.
class Infos final : public Singleton<Infos> {
public:
    // Announced after the info has been appended to its list.
    eng::rx::ReactiveCommand<InfoPair> NewInfoAdded;
    // Announced after the info has been taken out of its list.
    eng::rx::ReactiveCommand<InfoPair> InfoRemoved;

    // Authored switch (off by default): log one line per addition and removal.
    bool LogDebug() const { return _logDebug; }
    void SetLogDebug(bool logDebug) { _logDebug = logDebug; }

    // Appends `newInfo` to the list of T (made when missing), stores its node in
    // `listNode` and announces (T, newInfo). Throws InvalidOperationException when
    // `listNode` already holds a node: the info is listed and must be removed first.
    template <class T>
    void AddInfo(T& newInfo, std::optional<InfoNode>& listNode) {
        static_assert(std::is_base_of_v<InfoImplementation::BaseInfoCore<>, T>, "AddInfo takes infos");
        if (listNode.has_value()) {
            throw eng::InvalidOperationException("Info '" + newInfo.Name() + "' of type " + eng::TypeName<T>() +
                                                 " is already in the registry: RemoveInfo it before adding it again");
        }
        InfoImplementation::BaseInfoCore<>* info = &newInfo;
        InfoLinkedList& list = GetInfosOfType(typeid(T));
        listNode = list.insert(list.end(), info);
        NewInfoAdded.Execute(InfoPair(typeid(T), info));
        if (_logDebug) eng::Log::Info("[Infos]:\tAdded info of type #" + eng::TypeName<T>() + "#");
    }

    // Takes `info` out of the list of T through `listNode` and announces (T, info). An
    // info that is not listed (empty `listNode`, or no list for T) is left alone and
    // nothing is announced.
    template <class T>
    void RemoveInfo(T& info, std::optional<InfoNode>& listNode) {
        static_assert(std::is_base_of_v<InfoImplementation::BaseInfoCore<>, T>, "RemoveInfo takes infos");
        auto it = _infos.find(typeid(T));
        if (it == _infos.end() || !listNode.has_value()) return;
        it->second.erase(*listNode);
        listNode.reset();
        InfoImplementation::BaseInfoCore<>* removed = &info;
        InfoRemoved.Execute(InfoPair(typeid(T), removed));
        if (_logDebug) eng::Log::Info("[Infos]:\tRemoved info of type #" + eng::TypeName<T>() + "#");
    }

    // The live list for `infoType`, made empty on first request; the same list object
    // for the registry's whole life (it is filled later, never replaced).
    InfoLinkedList& GetInfosOfType(std::type_index infoType) { return _infos[infoType]; }

    // The same list, typed.
    template <class T>
    InfoList<T> GetInfosOfType() {
        return InfoList<T>(GetInfosOfType(typeid(T)));
    }

private:
    bool _logDebug = false;
    // unordered_map keeps its values in place when it grows, so handed-out lists stay valid.
    std::unordered_map<std::type_index, InfoLinkedList> _infos;
};

}  // namespace Corvane::Common::InfoSystems::SystemImplementation
