// Files subsystem.
