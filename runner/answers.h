/* answers.h: a script's answers applied to a showing as a user at the host
 * would give them: a dialog's through the host's own dialog logic (focus
 * moved with Tab, a field emptied and typed into, Space on a box, Enter on
 * a button), so that radio groups, the field's limit and code page 866 act
 * as they do at the host; a message's by the button's index. */
#ifndef RUNNER_ANSWERS_H
#define RUNNER_ANSWERS_H

#include "dialog_logic.h"
#include "message_lines.h"
#include "script.h"
#include "transcript.h"

#include <string>
#include <vector>

struct Answered {
    int result;        /* what the service returns: the closing index, or -1 */
    std::string error; /* "file:line: what is wrong"; empty when every answer applied */
};

/* Applies answers, in order, to model; appends an "answer ..." line for each
 * and, on a mistake, an "error: ..." line, after which the dialog is
 * cancelled. */
Answered AnswerDialog(DialogModel& model, const std::vector<Answer>& answers, const ModuleNames& module,
                      std::vector<std::string>* lines);

/* Closes a message by the answer's button, or cancels it. */
Answered AnswerMessage(const MessageContent& content, const Answer& answer, const ModuleNames& module,
                       std::vector<std::string>* lines);

#endif
