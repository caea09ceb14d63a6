-- The resource version the scripts report; the update replaces this module.
return { text = "v1 (2.1804)" }
