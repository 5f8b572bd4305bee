/*
 * Carries the texts, buttons, checkbox and callback of one dialog in a single value. The
 * constructor takes its strings and the callback by value and moves them in, so a caller can hand
 * over temporaries without another copy.
 */
#pragma once
// The argument record of the dialog window.
#include <functional>
#include <string>

namespace riposte {

struct DialogArgs {
  std::string title;
  bool titleIsAlias = true;
  std::string body;
  bool bodyIsAlias = true;
  int buttonMode = 0;
  std::string firstCaption;
  bool firstCaptionIsAlias = true;
  std::string secondCaption;
  bool secondCaptionIsAlias = true;
  int firstResult = 1;   // also read as the first button's style
  int secondResult = 0;  // also read as the second button's style
  bool checkboxShown = false;
  bool checkboxState = false;
  std::string checkboxLabel;
  std::function<void(int)> callback;

  // The four alias flags are not parameters and start as true; a caller with literal text must
  // clear the matching flag afterwards. In the initializers the moved names are the parameters,
  // not the members.
  DialogArgs(std::string title, std::string body, int buttonMode, std::string firstCaption,
             std::string secondCaption, int firstResult, int secondResult, bool checkboxShown,
             bool checkboxState, std::string checkboxLabel, std::function<void(int)> callback)
      : title(std::move(title)),
        body(std::move(body)),
        buttonMode(buttonMode),
        firstCaption(std::move(firstCaption)),
        secondCaption(std::move(secondCaption)),
        firstResult(firstResult),
        secondResult(secondResult),
        checkboxShown(checkboxShown),
        checkboxState(checkboxState),
        checkboxLabel(std::move(checkboxLabel)),
        callback(std::move(callback)) {}
};

}  // namespace riposte
