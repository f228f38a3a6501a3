#pragma once
#include "protocol/Feedback.h"
#include "protocol/Link.h"
#include "protocol/Prompts.h"

// What a device operation works through: the link chosen at each exchange, the feedback
// routines and the user's prompts. The window and znt-cli each provide their own.
struct Operacion
{
    SelectorEnlace &enlace;
    Feedback &feedback;
    Prompts &prompts;
};
