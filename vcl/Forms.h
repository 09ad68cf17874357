// Everything a program's window unit needs of forms: the form, the published tables that bind a
// form's fields and methods by name, building a form from its stored layout, and the
// application object that creates the forms and runs them.
#pragma once

#include "vcl/Application.h"
#include "vcl/Form.h"
#include "vcl/FormReader.h"
#include "vcl/Published.h"
