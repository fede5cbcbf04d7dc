/*
 * Teaches the component registry how to build the quiz's three components from content. The
 * factories store object paths instead of looking the objects up, so a file can be read before the
 * objects it names are needed. Each type is guarded by its own Has test, so a partly filled
 * registry receives just what it lacks.
 */
#include "gameplay/quiz/quiz_component_types.h"

#include <string>
#include <utility>

#include "core/info_systems/prohibited_methods.h"
#include "engine/content/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_fields.h"
#include "gameplay/quiz/button_arrows.h"
#include "gameplay/quiz/question_info.h"
#include "gameplay/quiz/s_quiz_control.h"
#include "utils/path_field.h"

namespace Nimbrel::HyperCasualTemplate {
namespace {

// An absent field leaves `ref` as it was. When a path is present, the field's location is stored
// beside it, since the path is resolved later, away from the reader.
template <class T>
void ReadRef(const eng::FieldReader& f, const char* key, Nimbrel::Gui::ComponentRef<T>& ref) {
    if (auto path = Nimbrel::Gui::ReadOptionalPathField(f, key)) {
        ref.SetPath(std::move(*path), eng::ui::Describe(f.LocationOf(key)));
    }
}

void ReadQuestionInfo(QuestionInfo& info, const eng::FieldReader& f) {
    ReadRef(f, "questionText", info.questionText);
    ReadRef(f, "button1Text", info.button1Text);
    ReadRef(f, "button2Text", info.button2Text);
    ReadRef(f, "button1", info.button1);
    ReadRef(f, "button2", info.button2);
    ReadRef(f, "timeText", info.timeText);
    ReadRef(f, "imageCont1", info.imageCont1);
    ReadRef(f, "imageCont2", info.imageCont2);
    info.panelPath = Nimbrel::Gui::ReadPathField(f, "panel");
    info.backgroundPath = Nimbrel::Gui::ReadPathField(f, "background");
}

}  // namespace

void RegisterQuizComponentTypes(std::function<const eng::Localization*()> texts) {
    if (!eng::ComponentRegistry::Has("QuestionInfo")) {
        eng::ComponentRegistry::Register<QuestionInfo>(
            "QuestionInfo", [texts = std::move(texts)](QuestionInfo& info, const eng::FieldReader& f) {
                info.SetEnabled(f.Optional<bool>("enabled", true));
                ReadQuestionInfo(info, f);
                // The getter is called for each component made, not once at registration, so a
                // table that appears later still reaches new panels. An empty function gives null.
                info.texts = texts ? texts() : nullptr;
            });
    }
    if (!eng::ComponentRegistry::Has("ButtonArrows")) {
        eng::ComponentRegistry::Register<ButtonArrows>(
            "ButtonArrows", [](ButtonArrows& arrows, const eng::FieldReader& f) {
                arrows.playerArrowPath = Nimbrel::Gui::ReadPathField(f, "playerArrow");
                arrows.enemyArrowPath = Nimbrel::Gui::ReadPathField(f, "enemyArrow");
            });
    }
    if (!eng::ComponentRegistry::Has("SQuizControl")) {
        // This type is registered directly and not through RegisterSystemType, so the class check
        // is requested here.
        Corvane::Common::InfoSystems::CheckSystemClass<SQuizControl>();
        eng::ComponentRegistry::Register<SQuizControl>("SQuizControl");
    }
}

}  // namespace Nimbrel::HyperCasualTemplate
