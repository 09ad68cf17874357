// The Win32 backend of the component layer (vcl/Backend.h).
