/*
 * Reads and checks the content fields of the graphics quality components. A bad value is reported
 * at its own place in the file, and an absent field keeps what the component already has. The
 * manager's fields are read by a function that its registration calls, while QualityDependent is
 * registered here.
 */
#include "app/graphics_component_types.h"

#include <string>

#include "engine/content/component_registry.h"
#include "engine/content/field_reader.h"
#include "engine/ui/ui_fields.h"
#include "graphics/quality_dependent.h"
#include "graphics/quality_manager.h"
#include "utils/path_field.h"

namespace duelwise {
namespace {

using Nimbrel::GameGraphics::QualityDependent;
using Nimbrel::GameGraphics::QualityManager;

void ReadQualityDependent(QualityDependent& dependent, const eng::FieldReader& f) {
    // The component's current index serves as the default. 0 is accepted, while -1 fails at the
    // field.
    const int index = f.Optional<int>("minQualityIndex", dependent.MinQualityIndex());
    if (index < 0) f.LocationOf("minQualityIndex").Fail("must be 0 or more (the index of a quality preset), found " +
                                                       std::to_string(index));
    dependent.SetMinQualityIndex(index);
    if (auto script = f.OptionalObject("heavyScript")) {
        const auto object = Nimbrel::Gui::ReadPathField(*script, "object");
        const auto type = script->Required<std::string>("type");
        // The type must already be registered when the file is read, so a misspelt name is
        // reported here with its location.
        if (!eng::ComponentRegistry::Has(type)) throw eng::ComponentRegistry::UnknownType(type, script->LocationOf("type"));
        script->RejectUnknownFields();
        dependent.SetHeavyScriptPath(object, type, eng::ui::Describe(f.LocationOf("heavyScript")));
    }
    // Checked first so that an absent list leaves the component's paths untouched.
    if (f.Has("heavyObjects")) {
        dependent.SetHeavyObjectPaths(Nimbrel::Gui::ReadPathListField(f, "heavyObjects"),
                                      eng::ui::Describe(f.LocationOf("heavyObjects")));
    }
}

}  // namespace

void ReadQualityManagerFields(QualityManager& manager, const eng::FieldReader& f) {
    const char* keys[] = {"lowMaxScores", "mediumMaxScores", "highMaxScores"};
    const float defaults[] = {manager.LowMaxScores(), manager.MediumMaxScores(), manager.HighMaxScores()};
    float scores[3];
    for (int i = 0; i < 3; ++i) {
        scores[i] = f.Optional<float>(keys[i], defaults[i]);
        // Each bound belongs to the lower level, so equal bounds leave a level out but still work.
        if (i > 0 && scores[i] < scores[i - 1]) {
            // The blame goes to a field the file really contains. If the file sets only
            // lowMaxScores to 50 and the medium default were 40, then 40 < 50 fails at i = 1, and
            // since mediumMaxScores is absent the error points at lowMaxScores.
            f.LocationOf(f.Has(keys[i]) ? keys[i] : keys[i - 1])
                .Fail(std::string("the rating thresholds must rise from Low to High: ") + keys[i - 1] + " " +
                      std::to_string(scores[i - 1]) + " is above " + keys[i] + " " + std::to_string(scores[i]));
        }
    }
    // Handed over together after the loop, once each neighbouring pair has been compared.
    manager.SetRatingThresholds(scores[0], scores[1], scores[2]);
}

void RegisterQualityDependentComponentType() {
    eng::ComponentRegistry::Register<QualityDependent>("QualityDependent", ReadQualityDependent);
}

}  // namespace duelwise
