// The loaded module's instance handle (an HINSTANCE in the module), recorded at load time:
// window classes must be registered with it, never with the host's.
#pragma once

void* moduleInstance();
void setModuleInstance(void* instance);
