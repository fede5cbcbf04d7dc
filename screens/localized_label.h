#pragma once
// A label's text from the localization table: the term is content, the text follows the
// player's language.
#include <string>

#include "engine/component.h"
#include "engine/localization/localization.h"

namespace Nimbrel::HyperCasualTemplate::Gui {

// On the object of an eng::ui::Label. Each enable writes the term's text in the current
// language into the label (the localization's own fallbacks apply: English, then the term).
// Without texts (a scene only checked, a test) the label keeps what the template wrote.
class LocalizedLabel : public eng::Behaviour {
public:
    const std::string& Term() const { return _term; }
    void SetTerm(std::string term) { _term = std::move(term); }
    void SetLocalization(const eng::Localization* texts) { _texts = texts; }

    // Writes the text now.
    void Refresh();

    void CopyFrom(const LocalizedLabel& other);

protected:
    void OnEnable() override { Refresh(); }

private:
    std::string _term;
    const eng::Localization* _texts = nullptr;
};

}  // namespace Nimbrel::HyperCasualTemplate::Gui
