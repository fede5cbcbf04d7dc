#pragma once
// How the quiz's content is named: which terms of the localization table make the question
// pool, which answers are pictures, and where a picture answer's sprite lives.
#include <string>
#include <string_view>

namespace Nimbrel::HyperCasualTemplate {

// A term whose name contains this (ordinal, case-sensitive) belongs to the question pool;
// in table order such terms form triples: question, right answer, wrong answer.
inline constexpr std::string_view kQuestionTermMark = "key_Q";
// A right answer containing this (ordinal, case-sensitive) makes both answers of its
// question pictures, each answer's text naming its sprite.
inline constexpr std::string_view kPictureAnswerMark = "IMAGE";

inline bool IsQuestionTerm(std::string_view term) { return term.find(kQuestionTermMark) != std::string_view::npos; }
inline bool IsPictureAnswer(std::string_view answer) {
    return answer.find(kPictureAnswerMark) != std::string_view::npos;
}

// The resource name of the quiz sprite `name` ("block_win", "IMAGE_flag_japan"): the file
// content/sprites/quiz/<name>.png, where tools/sprite_synth writes them.
inline std::string QuizSpriteName(std::string_view name) { return "sprites/quiz/" + std::string(name); }

}  // namespace Nimbrel::HyperCasualTemplate
