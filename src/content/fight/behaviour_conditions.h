#pragma once
// The behaviour definitions' condition records are the fight definitions' trigger entries: one
// family of classes, picked by element name through the trigger factory. These are the names the
// behaviour side uses for them.
#include <memory>

#include "content/fight/trigger_entry.h"

namespace riposte {

using BehaviourCondition = TriggerEntry;
using BehaviourConditionPtr = std::shared_ptr<TriggerEntry>;
// `Create` and `ReadList` of the trigger family.
using BehaviourConditionFactory = TriggerEntry;
// What a condition is tested against: the subject, with its definition records.
using BehaviourContext = TriggerSubject;
using DefinitionPresentCondition = DefinitionPresentTrigger;

}  // namespace riposte
