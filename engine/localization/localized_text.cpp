/*
 * Keeps a label's text in step with its term and the current language. The label is refreshed on
 * enabling, on a language notification and when the term changes while enabled.
 */
#include "engine/localization/localized_text.h"

#include "engine/clone/copyable_component_type.h"
#include "engine/localization/localization.h"
#include "engine/scene_object.h"
#include "engine/ui/label.h"

namespace eng {

void LocalizedText::SetTerm(std::string term) {
    _term = std::move(term);
    if (IsActiveAndEnabled()) Show();
}

// The label is looked up on every call, and an object without one is left alone.
void LocalizedText::Show() {
    auto* label = GameObject().GetComponent<ui::Label>();
    if (label == nullptr) return;
    const Localization* texts = Localization::TryCurrent();
    label->SetText(texts != nullptr ? texts->Translate(_term) : _term);
}

void LocalizedText::OnEnable() {
    Behaviour::OnEnable();
    if (Localization* texts = Localization::TryCurrent()) {
        _languageChanges = texts->OnChanged().Subscribe([this](const std::string&) { Show(); });
    }
    // Catches up with any term or language change made while disabled, when nothing was shown.
    Show();
}

void LocalizedText::OnDisable() {
    Behaviour::OnDisable();
    // The subscription's callback captures this, so it must not outlast the enabled period.
    _languageChanges.Dispose();
}

void RegisterLocalizedTextComponentType() {
    RegisterCopyableComponentType<LocalizedText>("LocalizedText", [](LocalizedText& text, const FieldReader& f) {
        const auto term = f.Required<std::string>("term");
        if (term.empty()) f.LocationOf("term").Fail("must name a term of localization/terms.csv, like \"STR_BUY\"");
        text.SetTerm(term);
    });
}

}  // namespace eng
